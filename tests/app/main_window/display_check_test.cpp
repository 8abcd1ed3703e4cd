// Without a display the program must stop before Qt looks for one, and with any way of naming
// one it must go on to Qt.
#include "app/main_window/display_check.h"

#include <QTest>
#include <map>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>;
using Arguments = std::vector<std::string>;
// Checks app::FindsDisplay against made-up environments and command lines, so that the result does
// not hang on the machine running the test. The test body turns a row's argument list into an argv
// and its map into a lookup function. Both types are declared as metatypes for use as QtTest
// columns.
Q_DECLARE_METATYPE(Environment)
Q_DECLARE_METATYPE(Arguments)

class DisplayCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void findsDisplay_data();
  void findsDisplay();
};

void DisplayCheckTest::findsDisplay_data() {
  QTest::addColumn<Environment>("environment");
  QTest::addColumn<Arguments>("arguments");
  QTest::addColumn<bool>("found");
  const Arguments none;
  QTest::newRow("nothing") << Environment{} << none << false;
  QTest::newRow("X11") << Environment{{"DISPLAY", ":0"}} << none << true;
  QTest::newRow("Wayland") << Environment{{"WAYLAND_DISPLAY", "wayland-0"}} << none << true;
  QTest::newRow("platform chosen") << Environment{{"QT_QPA_PLATFORM", "offscreen"}} << none << true;
  // Set but empty, a variable reaches the function as "" and not as null, unlike in the first row.
  QTest::newRow("empty values name nothing")
      << Environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}} << none
      << false;
  QTest::newRow("other variables") << Environment{{"XDG_SESSION_TYPE", "tty"}} << none << false;
  QTest::newRow("-platform") << Environment{} << Arguments{"-platform", "offscreen"} << true;
  QTest::newRow("--platform") << Environment{} << Arguments{"--platform", "vnc"} << true;
  QTest::newRow("-display") << Environment{} << Arguments{"-display", ":1"} << true;
  QTest::newRow("--display") << Environment{} << Arguments{"--display", ":1"} << true;
  // Only argv's closing null follows the option here.
  QTest::newRow("-platform without its name") << Environment{} << Arguments{"-platform"} << false;
  QTest::newRow("other options") << Environment{} << Arguments{"-style", "fusion"} << false;
  QTest::newRow("a name is not an option") << Environment{} << Arguments{"x", "platform"} << false;
}

void DisplayCheckTest::findsDisplay() {
  QFETCH(Environment, environment);
  QFETCH(Arguments, arguments);
  QFETCH(bool, found);
  // Goes in before the pointers are collected, since a later insertion could move the strings and
  // leave argv dangling.
  arguments.insert(arguments.begin(), "linkfang");
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Answers as getenv does: null for a name that is not set.
  const auto lookup = [&environment](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  // The count leaves out the closing null: "-platform offscreen" gives 3, with four pointers in
  // argv.
  QCOMPARE(app::FindsDisplay(static_cast<int>(arguments.size()), argv.data(), lookup), found);
}

// Creates no application object, so the test needs no display itself.
QTEST_APPLESS_MAIN(DisplayCheckTest)
#include "display_check_test.moc"
