#pragma once
// Stands for the program's ui/HandlerRows.h: its rows' macros as it spells them, and the
// function they call.
namespace qb {
template<auto method>
constexpr const char *handlerRow(const char *name)
{
    return name;
}
} // namespace qb

#define QB_HANDLER(Page, method) ::qb::handlerRow<&Page::method>(#method)
#define QB_MENU_HANDLER(Page, method) ::qb::handlerRow<&Page::method>("_" #method)
