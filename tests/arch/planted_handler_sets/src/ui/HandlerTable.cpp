// The table's own implementation. Planted for tests/arch/handler_rows_only; never built.
void HandlerTable::set(const QString &name, Handler run)
{
    runs_.set(name, run); // decoy
}
