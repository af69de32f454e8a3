// Planted for tests/arch/handler_rows_only: the check must name each line that ends "planted"
// and none that ends "decoy". Never built.
// clang-format off
void Window::wire()
{
    handlers_.set(QStringLiteral("Canvas1_MouseDown"), [this](QObject *, int) { open(); }); // planted
    handlers_ . set (QStringLiteral("Canvas2_MouseDown"), run); // planted
    handlers().set(QStringLiteral("PushOkay_Action"), run); // planted
    host_.handlers()->set(QStringLiteral("PushOkay_Action"), run); // planted
    shown_->set(QStringLiteral("Event_Open"), run); // planted
    setHandlerRows(handlers_, *this, kHandlers); // decoy
    setMethodRows(handlers_, *link_, TransceiverLink::eventHandlers()); // decoy
    handlers_.invoke(QStringLiteral("Event_Open"), this, kNoIndex); // decoy
    bits_.set(3); // decoy
    field.set(set, *value); // decoy
    settings_.setValue(QStringLiteral("Port"), port); // decoy
    my_handlers_.set(3); // decoy
    // handlers_.set(name, run) would bypass the rows // decoy
}
// clang-format on
