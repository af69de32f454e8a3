#pragma once
// The main window's open and close: restoring the user's preferences and setting up the serial
// or router link at start; each page's own start and close (what it keeps in the preferences,
// how its controls start) are the hooks of its row in pages/PageParts.h, which this only calls.

#include "ui/Subsystem.h"

#include <QString>

namespace qb {

class MainWindow;
class plistDict;

class StartupShutdown : public Subsystem
{
public:
    static inline const QString kPreferencesName = QStringLiteral("Quillbarrow.plist");
    static inline const QString kPortNotFound = QStringLiteral(" - Selected COM port not found");
    static inline const QString kNotSaved = QStringLiteral("Preferences not saved (");
    static inline const QString kNotRead = QStringLiteral("Preferences not read (");

    explicit StartupShutdown(MainWindow &window);

    void Event_Open();
    void Event_Close();

private:
    // Selects the stored port in TX's list, or none, saying so when it is missing.
    void choosePort(const QString &wanted);
    // Answers what to tell the user when the preferences could not be saved, else nothing.
    QString storePreferences();
    // Every page's own close, given the preferences to store into or null when they are not
    // saved.
    void closePages(plistDict *preferences);

    MainWindow &window_;
};

} // namespace qb
