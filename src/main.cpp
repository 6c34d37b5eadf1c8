// Process entry: everything happens in the host's run.
#include "host/desktop_app.h"

int main(int argc, char** argv) { return nestkeep::host::run(argc, argv); }
