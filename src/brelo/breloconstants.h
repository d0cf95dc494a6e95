#pragma once

// Names the migration tool shares with the main program's file layout. The tool links nothing of
// the main program, so they are repeated here; both sides must agree on them.
inline constexpr char BreloCaption[] = "Tovalo Calendar";
inline constexpr char BreloAppFolderName[] = "Tovalo Calendar";
inline constexpr char BreloSettingsFolderName[] = "Settings";
inline constexpr char BreloSettingsFileName[] = "settings.ini";
inline constexpr char BreloOldEventsFileName[] = "events.dat";
inline constexpr char BreloMovedEventsFileName[] = "events-old.dat";
inline constexpr char BreloPortableMarkerName[] = "local.dat";
// The shipped data is recognised by this file; without it the data lies in ../share/tovalo.
inline constexpr char BreloDataProbeName[] = "LICENSES.md";
inline constexpr char BreloInstalledDataFolder[] = "../share/tovalo";

// Test hook: when set, the tool takes its answers from this variable instead of showing boxes.
inline constexpr char BreloAnswerVariable[] = "BRELO_ANSWER";
