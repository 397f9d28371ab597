/*
 * Hands the arguments after the program name to RunApp.
 */
#include <string>
#include <vector>

#include "app/RunApp.h"

int main(int argc, char** argv) { return Ramfold::App::RunApp(std::vector<std::string>(argv + 1, argv + argc)); }
