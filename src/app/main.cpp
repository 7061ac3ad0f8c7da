/*
 * Drops the program name from argv and exits with runApp's code.
 */
#include <iostream>

#include "app/game_app.h"

int main(int argc, char** argv) { return orrin::app::runApp({argv + 1, argv + argc}, std::cout, std::cerr); }
