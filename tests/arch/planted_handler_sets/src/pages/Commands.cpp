// Planted for tests/arch/handler_rows_only: the check must name each line that ends "planted"
// and none that ends "decoy". Never built.
QStringList Commands::install(HandlerTable &table)
{
    table.set(QStringLiteral("_MemoryCut_Action"), run); // planted
    HandlerTable *target = &table;
    target->set(QStringLiteral("_MemoryCopy_Action"), run); // planted
    return handlerRowNames(kRows);                          // decoy
}
