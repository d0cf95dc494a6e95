/*
 * Entry point returning whatever BreloApp::run makes of the command line.
 */
#include "brelo/widgets/breloapp.h"

int main(int argc, char **argv)
{
    return BreloApp::run(argc, argv);
}
