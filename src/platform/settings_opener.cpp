/*
 * Asks the runtime for its settings service and opens the panel, or logs its absence.
 */
#include "platform/settings_opener.h"

#include "platform/runtime.h"

namespace orrin {

void openSettingsPanel(Runtime& rt) {
    if (SettingsOpener* settings = rt.service<SettingsOpener>()) settings->openSettings();
    else rt.log().write("settings: this run has no settings panel");
}

}  // namespace orrin
