// Planted for tests/arch/handler_rows_only: the check must name each line that ends "planted"
// and none that ends "decoy". Never built.
class Window : public PageHost
{
    HandlerTable &handlers() override { return handlers_; }
    HandlerTable handlers_;
    const HandlerTable *shown_ = nullptr;
    void wire() { handlers_.set(QStringLiteral("Okay_Action"), run); } // planted
};
