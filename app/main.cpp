// The photo-finish and timing workstation.
#include "support/globals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kv::Product_Title);
    QApplication::setApplicationDisplayName(kv::Product_Title);
    return 0;
}
