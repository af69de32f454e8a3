// planted: the door opened by a header forced in by the compile command.
int forced = 1;
