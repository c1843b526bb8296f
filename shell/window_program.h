#pragma once

#include "app/command_line.h"
#include "document/comparison_settings.h"
#include "document/input_check.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDiffDoc;
class CDirComparison;
class CFrameSeam;
class CMainFrame;
class CSyncDirUserSeam;
class CWindowFrameSeam;

// The windowed program: the settings store, the document, the directory
// result and the main window, created at start-up and living until the
// window closes.
class CWindowProgram
{
public:
    // options: the command line, read as the report reads it. Its comparison
    // options count for this window only: they are applied over the stored
    // settings and never written back. inputs: its two paths as checked,
    // none when it names fewer.
    CWindowProgram(CCommandLine options, std::optional<CInputCheck> inputs);
    ~CWindowProgram();
    CWindowProgram(const CWindowProgram&) = delete;
    CWindowProgram& operator=(const CWindowProgram&) = delete;

    // Shows the window and compares the first two paths if there are two.
    void Start();
    // Start, then returns when the window has closed.
    int Run();

    // Compares the two paths named on the command line, as checked, as files
    // or as directories; unusable ones are told about in the window.
    static void CompareFromCommandLine(CMainFrame& frame, CDiffDoc& doc, CFrameSeam& seam,
                                       const CInputCheck& inputs);

    // The comparison settings written back when the window closes: what was
    // stored, except for each value the user changed in the window since it
    // started with started (the stored values with the command line's
    // options applied).
    static ComparisonSettings SettingsToStore(const ComparisonSettings& stored,
                                              const ComparisonSettings& started,
                                              const ComparisonSettings& now);

private:
    CCommandLine options_;
    std::optional<CInputCheck> inputs_;
    // The user's store; when its files cannot be read (one is a FIFO, say),
    // a store of this run only, in a temporary folder, so that the window
    // still works and the user's files are left as they are.
    static std::unique_ptr<QSettings> OpenStore(std::unique_ptr<QTemporaryDir>& spare);

    std::unique_ptr<QTemporaryDir> spareStoreFolder_;
    std::unique_ptr<QSettings> store_;
    ComparisonSettings storedSettings_;
    ComparisonSettings startSettings_;
    // The window compares its trees in the background and never waits on
    // this seam; the directory comparison still needs one.
    std::unique_ptr<CSyncDirUserSeam> dirSeam_;
    std::unique_ptr<CWindowFrameSeam> frameSeam_;
    std::unique_ptr<CDiffDoc> doc_;
    std::unique_ptr<CDirComparison> dirs_;
    std::unique_ptr<CMainFrame> frame_;
};
