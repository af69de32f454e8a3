// The table's door, planted for tests/arch/handler_rows_only: the one line that may name it, and
// the header opening it for everyone.
class HandlerTable
{
#ifdef QB_TESTING_DOOR // decoy
    friend struct HandlerTableTesting;
#endif
};
#define QB_TESTING_DOOR // planted
