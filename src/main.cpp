#include "games/tabby/Main.h"

int main(int argc, char** argv) { return tabby::Main::run(argc, argv); }
