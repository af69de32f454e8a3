// planted: the compile command makes protected members public.
int handedProtected = 1;
