#include "platform/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace zw {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "Die Datei oder der Ordner existiert nicht.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case EACCES:
    case EPERM: return "Zugriff verweigert.";
    case ENOSPC: return "Auf dem Datenträger ist kein Speicherplatz mehr frei.";
    case EDQUOT: return "Das Speicherkontingent ist erschöpft.";
    case EROFS: return "Das Dateisystem ist schreibgeschützt.";
    case EISDIR: return "Der Pfad bezeichnet einen Ordner.";
    case EFBIG: return "Die Datei ist zu groß.";
    case ENOMEM: return "Nicht genügend Arbeitsspeicher.";
    case kNotRegularFile:
      return "Der Pfad bezeichnet keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder "
             "einen Socket.";
    case kForeignFolder:
      return "Der Ordner gehört einem anderen Benutzer, oder andere dürfen in ihn schreiben.";
    default: break;
  }
  return std::strerror(error);
}

}  // namespace zw
