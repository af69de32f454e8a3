#pragma once
// A page's handlers as a table of rows {name, run}: registered into the window's HandlerTable
// and listed by name from the same rows. Every page writes its rows one way,
//
//     constexpr std::array kHandlers{
//         QB_HANDLER(MemoryPage, ListMem_Open),
//         QB_HANDLER(MemoryPage, ListBackUp_Open),
//     };
//
// and the method decides how it is run: a method without arguments is run as it is, one taking
// an int gets the raising element's index, and one answering a bool gives its answer to the
// event (eventArgs()->result: a paint, a heading press, a drag). The name is the method's own,
// so the table cannot name a handler other than the one it runs.
//
// A menu item is bound to the handler "_" + item + "_Action", a name C++ keeps for the compiler's
// own, so its method drops the leading underscore and its row puts it back:
//
//         QB_MENU_HANDLER(MemoryPage, MemoryCut_Action),   // registered as "_MemoryCut_Action"
//
// Controls that are rows of a page's own data table (the On/Off buttons, the level sliders) take
// their handlers from those rows: a `TableHandlers` names the rows, the handler each row's control
// is bound to, and the one method that runs with the row, so a row cannot be left without its
// handler nor a handler listed that no row has:
//
//     const TableHandlers<RealTimeSwitchesAndLevels, FunctionButton> kButtons{
//         functionButtons, actionOf, &RealTimeSwitchesAndLevels::functionButton_Action};

#include "ui/HandlerTable.h"

#include <QString>
#include <QStringList>

#include <span>
#include <type_traits>
#include <utility>

namespace qb {

template<class Page>
struct HandlerRow
{
    const char *name;
    void (*run)(Page &page, int index);
};

namespace handler_rows {

template<class Method>
struct PageOf;
template<class Page>
struct PageOf<void (Page::*)()>
{
    using type = Page;
};
template<class Page>
struct PageOf<void (Page::*)(int)>
{
    using type = Page;
};
template<class Page>
struct PageOf<bool (Page::*)()>
{
    using type = Page;
};
template<class Page>
struct PageOf<bool (Page::*)(int)>
{
    using type = Page;
};

template<class Page, class Method>
decltype(auto) runMethod(Page &page, Method method, [[maybe_unused]] int index)
{
    if constexpr (std::is_invocable_v<Method, Page &, int>)
        return (page.*method)(index);
    else
        return (page.*method)();
}

} // namespace handler_rows

template<auto method>
constexpr HandlerRow<typename handler_rows::PageOf<decltype(method)>::type>
handlerRow(const char *name)
{
    using Page = typename handler_rows::PageOf<decltype(method)>::type;
    using Answer = decltype(handler_rows::runMethod(std::declval<Page &>(), method, 0));
    return {name, [](Page &page, [[maybe_unused]] int index) {
                if constexpr (std::is_same_v<Answer, bool>) {
                    const bool answer = handler_rows::runMethod(page, method, index);
                    if (EventArgs *args = eventArgs())
                        args->result = answer;
                } else {
                    handler_rows::runMethod(page, method, index);
                }
            }};
}

// The row of Page::method under the method's own name.
#define QB_HANDLER(Page, method) ::qb::handlerRow<&Page::method>(#method)

// The row of Page::method under the name the menu binds: "_" and the method's name.
#define QB_MENU_HANDLER(Page, method) ::qb::handlerRow<&Page::method>("_" #method)

// The handlers of a page's data table: for each row that `handler` names (an empty name: the row
// has none), `run` with that row. The rows live as long as the program (a table's span).
template<class Page, class Row>
struct TableHandlers
{
    std::span<const Row> (*rows)();
    QString (*handler)(const Row &row);
    void (Page::*run)(const Row &row);
};

// The same for rows of which several share a handler, the elements of one control array
// ("SliderDisplay_ValueChanged" for every SliderDisplay element): the handler runs `run` with the
// row of the raising element, which `element` gives; nothing for an element of no row.
template<class Page, class Row>
struct ElementHandlers
{
    std::span<const Row> rows;
    QString (*handler)(const Row &row);
    int (*element)(const Row &row);
    void (Page::*run)(const Row &row);
};

// Handlers named by a page's data rather than by their methods: the buttons its row names
// (pages/common/PageButtonNames.h), each bound to the method every page of its kind runs for it.
// A row without a name binds nothing.
template<class Page>
struct NamedHandler
{
    QString name;
    void (Page::*run)();
};

// The one door to HandlerTable::set, which the table keeps private to it: each handler is set
// from a row, under the row's name.
struct HandlerRows
{
    template<class Page, class Rows>
    static void pageRows(HandlerTable &table, Page &page, const Rows &rows)
    {
        for (const HandlerRow<Page> &row : rows) {
            const auto run = row.run;
            table.set(QLatin1String(row.name),
                      [&page, run](QObject *, int index) { run(page, index); });
        }
    }

    template<class Object, class Row>
    static void methodRows(HandlerTable &table, Object &object, std::span<const Row> rows)
    {
        for (const Row &row : rows) {
            const auto handler = row.handler;
            table.set(QLatin1String(row.name),
                      [&object, handler](QObject *, int) { (object.*handler)(); });
        }
    }

    template<class Page>
    static void namedRows(HandlerTable &table, Page &page, std::span<const NamedHandler<Page>> rows)
    {
        for (const NamedHandler<Page> &row : rows) {
            if (row.name.isEmpty())
                continue;
            const auto run = row.run;
            table.set(row.name, [&page, run](QObject *, int) { (page.*run)(); });
        }
    }

    template<class Page, class Row>
    static void elementRows(HandlerTable &table, Page &page,
                            const ElementHandlers<Page, Row> &handlers)
    {
        QStringList bound;
        for (const Row &row : handlers.rows) {
            const QString name = handlers.handler(row);
            if (name.isEmpty() || bound.contains(name))
                continue;
            bound.append(name);
            table.set(name, [&page, handlers, name](QObject *, int index) {
                for (const Row &element : handlers.rows) {
                    if (handlers.element(element) == index && handlers.handler(element) == name) {
                        (page.*handlers.run)(element);
                        return;
                    }
                }
            });
        }
    }

    template<class Page, class Row>
    static void tableRows(HandlerTable &table, Page &page, const TableHandlers<Page, Row> &handlers)
    {
        for (const Row &row : handlers.rows()) {
            const QString name = handlers.handler(row);
            if (name.isEmpty())
                continue;
            const auto run = handlers.run;
            table.set(name, [&page, run, &row](QObject *, int) { (page.*run)(row); });
        }
    }
};

template<class Page, class Rows>
void setHandlerRows(HandlerTable &table, Page &page, const Rows &rows)
{
    HandlerRows::pageRows(table, page, rows);
}

// Rows that a layer below this one keeps of its own methods, {name, handler: a method without
// arguments}, written for want of this header as plain member pointers (link/'s
// TransceiverLink::eventHandlers()): each runs on the object under its row's name.
template<class Object, class Row>
void setMethodRows(HandlerTable &table, Object &object, std::span<const Row> rows)
{
    HandlerRows::methodRows(table, object, rows);
}

template<class Page>
void setNamedHandlers(HandlerTable &table, Page &page, std::span<const NamedHandler<Page>> rows)
{
    HandlerRows::namedRows(table, page, rows);
}

template<class Rows>
QStringList handlerRowNames(const Rows &rows)
{
    QStringList names;
    for (const auto &row : rows)
        names.append(QLatin1String(row.name));
    return names;
}

template<class Page, class Row>
void setHandlerRows(HandlerTable &table, Page &page, const TableHandlers<Page, Row> &handlers)
{
    HandlerRows::tableRows(table, page, handlers);
}

template<class Page, class Row>
void setHandlerRows(HandlerTable &table, Page &page, const ElementHandlers<Page, Row> &handlers)
{
    HandlerRows::elementRows(table, page, handlers);
}

template<class Page, class Row>
QStringList handlerRowNames(const TableHandlers<Page, Row> &handlers)
{
    QStringList names;
    for (const Row &row : handlers.rows()) {
        const QString name = handlers.handler(row);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace qb
