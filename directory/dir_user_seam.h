#pragma once

class CProgressSink;
class CWorker;

// What a directory comparison run by RunDirComparison needs from its caller:
// a way to watch (and abort) the scan and the classification. The report mode
// and the tests run them and wait; the window makes its comparisons in the
// background instead.
class CDirUserSeam
{
public:
    virtual ~CDirUserSeam();

    // Where the classification reports its progress. Called on the worker
    // thread, so it must hand the value on without waiting.
    virtual CProgressSink* ProgressSink() = 0;
    // Starts the worker, whose job scans and classifies the trees, and
    // returns only
    // after the job has returned, whether it completed or was aborted (the
    // seam aborts it by asking the worker to stop).
    virtual void RunClassification(CWorker& worker) = 0;
};
