// A user library that is there but does not load is told once at start, through the message
// service, and the program goes on without it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/application.h"
#include "recording_messages.h"

namespace zw {
namespace {

TEST(LibraryLoadMessage, ShownOnceAtStartAndTheProgramGoesOn) {
  QTemporaryDir dataHome;
  ASSERT_TRUE(QDir(dataHome.path()).mkpath(QStringLiteral("zeichwerk")));
  const QString library = dataHome.path() + QStringLiteral("/zeichwerk/MyFunctions.so");
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZW_UNLOADABLE_LIBRARY), library));
  const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
  RecordingMessages messages;
  {
    ZeichwerkApplication program(&messages);
    ASSERT_EQ(messages.Messages.size(), 1u);
    const RecordedMessage& shown = messages.Messages[0];
    EXPECT_EQ(shown.Kind, "warning");
    EXPECT_EQ(shown.Caption, "Zeichwerk");
    const std::string start =
        "Die Funktionsbibliothek \"" + library.toStdString() + "\" kann nicht geladen werden. ";
    EXPECT_EQ(shown.Text.rfind(start, 0), 0u) << shown.Text;
    EXPECT_NE(shown.Text.find("ZwNowhereDefined"), std::string::npos) << shown.Text;
    EXPECT_FALSE(program.Libraries().IsLoaded(LibraryKind::User));
    EXPECT_TRUE(program.Libraries().IsLoaded(LibraryKind::Builtin));
  }
  if (hadDataHome) qputenv("XDG_DATA_HOME", previous);
  else qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace zw
