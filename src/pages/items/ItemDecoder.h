#pragma once
// A settings page's reply decoder in the reply dispatch. The page's replies are known by its
// rows' read bodies: each is routed to the decoder, so an item the page adds reaches it with no
// row of the dispatch's own table.

#include "link/ReplyDispatch.h"
#include "pages/items/ItemBinding.h"

#include <QString>

#include <span>

namespace qb::pages {

// Routes the replies of every row the page reads to the named decoder and plugs it in.
void plugItemDecoder(ReplyDispatch &dispatch, const QString &name,
                     std::span<const ItemBinding> table, ReplyDispatch::Decoder decoder);

} // namespace qb::pages
