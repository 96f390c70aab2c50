#include "game/MainLoop.h"

int main(int argc, char** argv) { return BogrinMain(argc, argv); }
