// The reasons the operating system gives come out in German, also the rare ones.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "platform/system_error_text.h"
#include "sample_documents.h"

namespace zw {
namespace {

TEST(ErrorText, EveryReasonIsGerman) {
  struct Case {
    int error;
    const char* text;
  };
  for (const Case& c : {Case{ELOOP, "zu viele symbolische Verknüpfungen"},
                        Case{ENAMETOOLONG, "zu lang"}, Case{EIO, "Ein-/Ausgabefehler"},
                        Case{EXDEV, "verschiedenen Dateisystemen"},
                        Case{ECHRNG, "Fehler des Betriebssystems Nummer"}}) {
    const std::string text = SystemErrorText(c.error);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    EXPECT_EQ(text.find(std::strerror(c.error)), std::string::npos) << text;
  }
}

TEST(ErrorText, ATooLongNameIsToldInGerman) {
  const std::string dir = test::TempDir();
  const std::string path = dir + "/" + std::string(300, 'n') + ".plt";
  try {
    SaveProject(path, test::WorkedExample());
    ADD_FAILURE() << "saved under a name longer than the file system allows";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), CannotCreateText(path, ENAMETOOLONG));
    EXPECT_NE(std::string(error.what()).find("Der Datei- oder Pfadname ist zu lang."),
              std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zw
