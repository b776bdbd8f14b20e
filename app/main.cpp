/*
 * Starts the application on the document arguments and runs its event loop.
 */
#include "App.h"

int main(int argc, char** argv)
{
    pagelore::App app(argc, argv);
    app.start(pagelore::App::documentArguments());
    return app.exec();
}
