/*
 * Creates the application object, then the main window's single instance, and runs the event loop.
 */
#include "Corvale.h"
#include "MainWindow.h"

int main(int argc, char *argv[])
{
    Corvale app(argc, argv);
    MainWindow::instance();
    return app.exec();
}
