#pragma once
// Opens the player's settings panel (the one F10 opens in the window): a runtime
// service of a windowed run, reached as rt.service<SettingsOpener>(); a headless run
// has none.
namespace orrin {

class Runtime;

class SettingsOpener {
public:
    virtual ~SettingsOpener() = default;
    virtual void openSettings() = 0;
};

// What the Settings buttons do: open the panel, or log that this run has none.
void openSettingsPanel(Runtime& rt);

}  // namespace orrin
