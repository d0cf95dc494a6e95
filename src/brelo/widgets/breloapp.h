#pragma once

// The migration tool's run from its command line to its exit code.
class BreloApp
{
public:
    static int run(int argc, char **argv);
};
