#pragma once

#include <QString>

class QCoreApplication;

// The toolkit's own texts (file dialogs, the standard buttons of message
// boxes, the scroll bars' menus) in Japanese, like the rest of the window.
// They come from Qt's translation catalogues, which the system may lack:
// then the toolkit keeps its English and nothing else changes.
class CToolkitTranslations {
 public:
  // Installs the Japanese catalogue found in `folder` (Qt's own translation
  // folder when empty) on `app`, which then owns it. False when there was
  // none to load.
  static bool Install(QCoreApplication& app, const QString& folder = QString());
};
