/*
 * Process entry point: hands the command line on to run_shell().
 */
#include "app/startup.hpp"

int main(int argc, char** argv)
{
    corvane::app::run_shell(argc, argv);
}
