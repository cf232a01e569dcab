/*
 * Hands the process arguments to HourvaneApp::main and returns its exit code.
 */
#include "ui/shell/HourvaneApp.h"

int main(int argc, char **argv)
{
    return HourvaneApp::main(argc, argv);
}
