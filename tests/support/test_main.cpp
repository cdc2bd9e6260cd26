#include <QGuiApplication>

#include <gmock/gmock.h>

int main(int _argc, char** _argv) {
  // Tests that need a display are given one; the others must not open windows on the user's.
  if (qgetenv("PIECEMEAL_TEST_DISPLAY").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleMock(&_argc, _argv);
  const QGuiApplication application(_argc, _argv);
  return RUN_ALL_TESTS();
}
