// Does nothing: the baseline that the whole-process figures of cli_parse are compared with.
int main() { return 0; }
