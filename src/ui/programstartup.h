#pragma once

#include <memory>

#include "app/startuphooks.h"

class MainFrame;

// The start-up steps above the application core: database, lists, the main window.
class ProgramStartup : public StartupHooks
{
public:
    ProgramStartup();
    ~ProgramStartup() override;

    bool DropTables(int flags) override;
    // What the first painted window does not need: run once it has painted.
    void AfterFirstPaint();
    void PrepareFirstPaint() override;
    void CreateFeeds() override;
    DatabaseResult OpenDatabase(const QString &path) override;
    void LoadLists() override;
    bool CreateMainWindow() override;
    void RestorePlacement(const QString &placement, bool startHidden) override;
    bool DatabaseIsOpen() override;
    int WeatherAgeMinutes() override;
    void ShowMainWindow() override;
    void OfferImport(const QString &path) override;
    int ImportHandedFile(const QString &path, QString &text) override;
    void SaveForSessionEnd() override;
    void DestroyMainWindow() override;
    void ReleaseProgramObjects() override;
    void CloseDatabase() override;
    bool LoadForReading(const QString &path, QString &error) override;
    int RunHeadlessCommand(const CommandLineOptions &options) override;

    MainFrame *mainFrame() const { return m_frame.get(); }

private:
    std::unique_ptr<MainFrame> m_frame;
};
