// Handler rows set past ui/HandlerRows.h, planted for tests/arch/handler_rows_only: the check must
// name each line that ends "planted" and none that ends "decoy". Never built.
// clang-format off
class HandlerTable { public: void set(const QString &name, Handler run) { runs_[name] = run; } }; // decoy
// clang-format on
