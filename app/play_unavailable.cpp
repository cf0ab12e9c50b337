// `firebell play` in a build without the window front end: the command line says so.
#include "app/commands.h"

namespace app {

bool windowAvailable() {
    return false;
}

int playCommand(const PlayOptions&, const GameLayer&, std::ostream&, std::ostream& err) {
    err << "firebell play: this build has no window front end\n";
    return kExitBadInput;
}

}  // namespace app
