/*
 * Passes the command line to runProgram and returns its exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    return karvento::runProgram(argc, argv);
}
