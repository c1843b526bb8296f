/*
 * Builds the windowed program's objects and loads the stored settings into the document. It
 * applies the command line's options over them, then shows the main window and starts any
 * comparison the command line named. Settings are held three ways: as loaded, as started with the
 * overrides, and live in the document. When the program is destroyed, SettingsToStore merges the
 * three, so only what the user changed in the window replaces a stored value. The frame is
 * destroyed before that merge and the save.
 */
#include "shell/window_program.h"
#include "document/path_text.h"

#include "directory/dir_comparison.h"
#include "directory/sync_dir_user_seam.h"
#include "document/diff_doc.h"
#include "document/input_check.h"
#include "document/settings_store.h"
#include "shell/main_frame.h"
#include "shell/window_frame_seam.h"

#include <QApplication>

// Members are built in declaration order, not in this list's order. spareStoreFolder_ comes before
// store_, so OpenStore can fill it. dirSeam_ comes before dirs_, which is built from it, and doc_
// and dirs_ exist before the frame is made in the body.
CWindowProgram::CWindowProgram(CCommandLine options, std::optional<CInputCheck> inputs)
    : options_(std::move(options)), inputs_(std::move(inputs)),
      store_(OpenStore(spareStoreFolder_)), dirSeam_(std::make_unique<CSyncDirUserSeam>()),
      frameSeam_(std::make_unique<CWindowFrameSeam>()), doc_(std::make_unique<CDiffDoc>()),
      dirs_(std::make_unique<CDirComparison>(*dirSeam_))
{
    doc_->settings.Load(*store_);
    // Copied before the command line's options are applied, so a value the user leaves alone is
    // written back as it was stored, not as overridden.
    storedSettings_ = doc_->settings;
    options_.ApplyOverrides(doc_->settings);
    // The baseline against which the settings at closing are compared to find the user's own
    // changes.
    startSettings_ = doc_->settings;
    frame_ = std::make_unique<CMainFrame>(*doc_, *dirs_, *frameSeam_, *store_);
    // Until now the seam had no owner; from here on its dialogs stand over the main window.
    frameSeam_->SetOwner(frame_.get());
}

CWindowProgram::~CWindowProgram()
{
    // The window goes first, so the document's settings read next are its last ones.
    frame_.reset();
    SettingsToStore(storedSettings_, startSettings_, doc_->settings).Save(*store_);
    // Writes the store out now instead of leaving it to the QSettings destructor.
    store_->sync();
}

std::unique_ptr<QSettings> CWindowProgram::OpenStore(std::unique_ptr<QTemporaryDir>& spare)
{
    if (CSettingsStore::FilesAreReadable()) {
        return std::make_unique<QSettings>(QLatin1String(CSettingsStore::kCompany),
                                           QLatin1String(CSettingsStore::kApplication));
    }
    // The temporary folder is kept in a member for the whole run, so the spare store's file exists
    // as long as the store does.
    spare = std::make_unique<QTemporaryDir>();
    return std::make_unique<QSettings>(spare->filePath(QStringLiteral("Varnel.conf")),
                                       QSettings::IniFormat);
}

void CWindowProgram::Start()
{
    frame_->ShowWithStoredPlacement();
    // Handles pending events so the window can appear before a comparison, which may take a while,
    // begins.
    QApplication::processEvents();
    // Only a window opened on two paths is told to close together with its comparison.
    frame_->SetClosesWithComparison(inputs_.has_value());
    if (inputs_)
        CompareFromCommandLine(*frame_, *doc_, *frameSeam_, *inputs_);
}

int CWindowProgram::Run()
{
    Start();
    return QApplication::exec();
}

void CWindowProgram::CompareFromCommandLine(CMainFrame& frame, CDiffDoc& doc, CFrameSeam& seam,
                                            const CInputCheck& inputs)
{
    // The report checks its inputs the same way, so a path gets the same
    // message in the window and on standard error.
    if (inputs.kind() == CInputCheck::Unusable) {
        // The message is passed through PathText before it is shown; the window is left open.
        seam.ShowMessage(PathText(inputs.message()));
        return;
    }
    if (inputs.kind() == CInputCheck::Directories) {
        frame.CompareDirectories(inputs.first(), inputs.second());
        return;
    }
    // Only what the user named here may be a pipe, a device or standard input.
    doc.AcceptStreamInputs(inputs.first(), inputs.second());
    frame.CompareFiles(inputs.first(), inputs.second());
}

ComparisonSettings CWindowProgram::SettingsToStore(const ComparisonSettings& stored,
                                             const ComparisonSettings& started,
                                             const ComparisonSettings& now)
{
    // Starts from the stored values and takes a field from now only when it differs from started.
    // Example: stored ignoreCase false and --ignore-case give started true. If the user leaves it,
    // false is written back; if the user turns it off, now false differs from started true, so
    // false is kept. With stored block size 3, --block-size=5 and the user choosing 8, 8 is kept.
    ComparisonSettings kept = stored;
    const auto keep = [](auto& target, const auto& start, const auto& value) {
        if (value != start)
            target = value;
    };
    // Only the fields listed here can change; any other field of ComparisonSettings is written
    // back exactly as it was stored.
    keep(kept.txtBlockSize, started.txtBlockSize, now.txtBlockSize);
    keep(kept.binBlockSize, started.binBlockSize, now.binBlockSize);
    keep(kept.txtLimit, started.txtLimit, now.txtLimit);
    keep(kept.binLimit, started.binLimit, now.binLimit);
    keep(kept.ignoreCase, started.ignoreCase, now.ignoreCase);
    keep(kept.ignoreBlanks, started.ignoreBlanks, now.ignoreBlanks);
    keep(kept.joinEditedMoves, started.joinEditedMoves, now.joinEditedMoves);
    keep(kept.ignoreSpaceChange, started.ignoreSpaceChange, now.ignoreSpaceChange);
    keep(kept.ignoreTrailingSpace, started.ignoreTrailingSpace, now.ignoreTrailingSpace);
    keep(kept.lineFilters, started.lineFilters, now.lineFilters);
    keep(kept.ignoreBlankLines, started.ignoreBlankLines, now.ignoreBlankLines);
    keep(kept.exclude, started.exclude, now.exclude);
    keep(kept.skipVersionControl, started.skipVersionControl, now.skipVersionControl);
    keep(kept.ignoreNameCase, started.ignoreNameCase, now.ignoreNameCase);
    keep(kept.renameSimilarity, started.renameSimilarity, now.renameSimilarity);
    keep(kept.dirTextOptions, started.dirTextOptions, now.dirTextOptions);
    return kept;
}
