// The program of the link checks (src/CMakeLists.txt): it only has to link.
int main() { return 0; }
