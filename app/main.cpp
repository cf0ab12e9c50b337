/*
 * Passes the arguments after the program name to runFirebell and exits with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_layer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runFirebell(args, app::linkedGameLayer(), std::cout, std::cerr);
}
