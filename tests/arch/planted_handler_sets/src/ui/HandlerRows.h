// The one way rows are written. Planted for tests/arch/handler_rows_only; never built.
void setHandlerRows(HandlerTable &table)
{
    table.set(QLatin1String(row.name), run); // decoy
}
