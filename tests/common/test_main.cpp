// Test programs run with an (offscreen) application object, as the program does.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // As the program: a name and no display name, which Qt would append to every caption.
    QApplication::setApplicationName("Kelvaron");
    return RUN_ALL_TESTS();
}
