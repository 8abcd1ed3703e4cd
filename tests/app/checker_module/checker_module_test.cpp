// The window's checker module: loaded as the program loads it, it checks; a module that is not
// there is told, not crashed on. Nothing leaves the machine: the one name asked for is mapped to
// no address.
#include "app/checker_module/checker_module.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

class CheckerModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void missingModuleIsTold();
  void loadedModuleChecks();

 private:
  // The module's path from this test's own folder, as the program's is from its folder.
  static std::string FromHere() {
    return std::filesystem::relative(std::filesystem::path(LINKFANG_CHECKER_MODULE_FILE),
                                     QCoreApplication::applicationDirPath().toStdString())
        .string();
  }
};

void CheckerModuleTest::missingModuleIsTold() {
  try {
    app::LoadCheckerModuleAt("no-such-folder/liblinkfang-window-check.so");
    QFAIL("a module that is not there was loaded");
  } catch (const app::CheckerUnavailable& unavailable) {
    const std::string what = unavailable.what();
    QVERIFY2(what.starts_with("cannot load the link checker: ") &&
                 what.find("no-such-folder/liblinkfang-window-check.so") != std::string::npos,
             what.c_str());
  }
}

void CheckerModuleTest::loadedModuleChecks() {
  const std::string path = FromHere();
  const app::CheckerModule& module = app::LoadCheckerModuleAt(path.c_str());
  check::CheckSettings settings;
  settings.resolve = {"nohost.test:80:"};
  const auto checker = module.makeChecker(settings);
  std::vector<check::CheckResult> results;
  checker->CheckAll(
      {"http://nohost.test/page"},
      [&](std::size_t, const check::CheckResult& result) { results.push_back(result); });
  QCOMPARE(results.size(), 1u);
  QCOMPARE(results[0].state, check::LinkState::NoSuchHost);
}

QTEST_GUILESS_MAIN(CheckerModuleTest)
#include "checker_module_test.moc"
