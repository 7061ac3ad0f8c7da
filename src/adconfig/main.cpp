/*
 * Passes the arguments after the program name to run and returns its exit code.
 */
#include <iostream>

#include "adconfig/adconfig.h"

int main(int argc, char** argv) { return orrin::adconfig::run({argv + 1, argv + argc}, std::cout, std::cerr); }
