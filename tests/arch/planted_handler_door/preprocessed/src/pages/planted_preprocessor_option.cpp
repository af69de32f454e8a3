// planted: the door opened by an option handed to the preprocessor.
int handed = 1;
