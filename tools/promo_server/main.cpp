// firebell-promo-server: the promotion server on 127.0.0.1 for trying the more-games panel.
//     firebell-promo-server --folder tools/promo_server/sample [--port N] [--fault PATH=KIND ...]
// Prints "promo server: http://127.0.0.1:PORT" once it listens and serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>
#include <CLI/CLI.hpp>

#include "promo_server.h"

namespace {

// A signal handler can only do very little, so it just sets this flag; the loop at the end of main
// sees it and does the real shutdown on the main thread.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The promotion server on 127.0.0.1: a list and its icons from a folder"};
    promo::ServerOptions options;
    std::vector<std::string> faults;
    std::string portFile;
    app.add_option("--folder", options.folder, "the folder whose files are served")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "the port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option(
        "--fault", faults,
        "PATH=KIND: 404, 500, 204, drop, slow, oversized, bad-body or none; PATH * for all");
    app.add_option("--slow-ms", options.slowMs, "how long a slow answer waits (ms)")
        ->check(CLI::Range(0, 600000));
    app.add_option("--port-file", portFile, "writes the port there once listening");
    // The macro itself returns from main on a bad option or --help, so no server is created in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    promo::PromoServer server(options);
    if (!server.ok()) {
        // Port 0 leaves the choice to the system, so there is no number to name in that message.
        std::cerr << "promo server: cannot listen on 127.0.0.1"
                  << (options.port ? ":" + std::to_string(options.port) : std::string()) << "\n";
        return 1;
    }
    for (const std::string& fault : faults) {
        // Splits at the first '=': "/apps.json=404" gives the path "/apps.json" and
        // Fault::NotFound. A missing '=' and an unknown kind both leave `kind` empty.
        const auto eq = fault.find('=');
        const auto kind =
            eq == std::string::npos ? std::nullopt : promo::parseFault(fault.substr(eq + 1));
        if (!kind) {
            std::cerr << "promo server: --fault wants PATH=KIND, got \"" << fault << "\"\n";
            return 2;
        }
        server.setFault(fault.substr(0, eq), *kind);
    }
    // The handlers go in before the port is announced, so whoever waits for the port file or the
    // printed line can already stop the server in an orderly way.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    if (!portFile.empty()) {
        // Written whole under another name first, so a reader never sees half a number.
        const std::string partial = portFile + ".partial";
        // The temporary stream closes at the end of this statement, so the number is on file
        // before the rename.
        std::ofstream(partial) << server.port() << "\n";
        std::rename(partial.c_str(), portFile.c_str());
    }
    // std::endl flushes, so a script reading through a pipe gets the line at once.
    std::cout << "promo server: " << server.url() << std::endl;
    while (!stopRequested)
        ::usleep(50 * 1000);
    server.stop();
    return 0;
}
