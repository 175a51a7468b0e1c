// Test main: one QApplication for the whole test program.
#include <QApplication>
#include <gtest/gtest.h>

// A test program may define this to prepare things that must precede QApplication.
__attribute__((weak)) void igryBeforeApplication();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (igryBeforeApplication)
        igryBeforeApplication();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
