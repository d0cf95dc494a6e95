#pragma once

// Whether the desktop can show tray balloons (notification messages): a tray exists and takes
// messages. Decides the defaults of Reminder/Balloon and Reminder/Popup.
bool ShellSupportsBalloons();
