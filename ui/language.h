// The game in the player's language: its own texts and the few Qt draws for
// it (the memos' context menus), chosen from the languages the desktop asks
// for. The English texts are in the sources; no file is read for them.
#pragma once

#include <QString>
#include <QStringList>

// The folder of the game's .qm files, found from where the binary is: the
// installed game's data folder (the game in bin/ or games/, the files in
// share/games/veltrane/translations), or else a build tree's translations/
// beside the binary.
QString gameTranslationsDir();

// Installs the game's translation for the first of `languages` (most wanted
// first, in the form QLocale::uiLanguages() gives: "de-DE", "pt-BR", "de")
// that the game has in `gameDir`, with Qt's own for the same language from
// `qtDir` when there is one. A regional form falls back to its language
// ("de-AT" to "de"). English wanted before any such language wins, and so do
// English texts when no language matches. A translation file that is
// missing, broken or holds no translated text counts as none; nothing is
// ever half installed. Returns the file's language ("de", "pt_BR"), or an
// empty string for English.
QString installTranslations(const QStringList &languages, const QString &gameDir,
                            const QString &qtDir);

// The same for the languages the desktop asks for (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as Qt reads them), from the game's and Qt's folders.
// Call right after QApplication, before any window is built.
QString setUpLanguage();
