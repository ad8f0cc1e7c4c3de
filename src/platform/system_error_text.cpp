#include "platform/system_error_text.h"

#include <cerrno>
#include <string>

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
    case ELOOP: return "Der Pfad enthält zu viele symbolische Verknüpfungen oder eine Schleife.";
    case ENAMETOOLONG: return "Der Datei- oder Pfadname ist zu lang.";
    case EIO: return "Ein-/Ausgabefehler beim Zugriff auf den Datenträger.";
    case EXDEV: return "Die Dateien liegen auf verschiedenen Dateisystemen.";
    case EEXIST: return "Die Datei existiert bereits.";
    case EBUSY: return "Die Datei oder das Gerät wird gerade benutzt.";
    case ETXTBSY: return "Die Datei wird gerade ausgeführt.";
    case EMLINK: return "Die Datei hat zu viele Verknüpfungen.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet.";
    case ENXIO:
    case ENODEV: return "Das Gerät ist nicht vorhanden.";
    case EINVAL: return "Ungültiges Argument.";
    case EOPNOTSUPP: return "Das Dateisystem unterstützt diesen Vorgang nicht.";
    case ESTALE: return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig.";
    case EPIPE: return "Die Gegenseite hat die Verbindung geschlossen.";
    case ETIMEDOUT: return "Zeitüberschreitung beim Zugriff.";
    case EAGAIN: return "Die Ressource ist vorübergehend nicht verfügbar.";
    case EINTR: return "Der Vorgang wurde unterbrochen.";
    case kForeignFolder:
      return "Der Ordner gehört einem anderen Benutzer, oder andere dürfen in ihn schreiben.";
    default: break;
  }
  // Reasons without a German text still get a German sentence, with the number to look up.
  return "Fehler des Betriebssystems Nummer " + std::to_string(error) + ".";
}

}  // namespace zw
