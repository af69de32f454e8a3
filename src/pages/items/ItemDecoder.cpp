/*
 * Routes each read body the table yields to the decoder's name, then plugs the decoder in under
 * that name.
 */
#include "pages/items/ItemDecoder.h"

#include <utility>

namespace qb::pages {

void plugItemDecoder(ReplyDispatch &dispatch, const QString &name,
                     std::span<const ItemBinding> table, ReplyDispatch::Decoder decoder)
{
    for (const QByteArray &body : readBodies(table))
        dispatch.route(name, body);
    dispatch.setDecoder(name, std::move(decoder));
}

} // namespace qb::pages
