#pragma once

#include <algorithm>
#include <cstddef>

// Every number the engine trades speed and memory by. None of them changes a
// result: each only decides which of several exact ways finds the same runs,
// how long a search goes on before it is given up for one further up, or how
// much is kept between passes. The defaults are the numbers measured best on
// real inputs; tests draw others, extreme ones included, so that every way is
// taken on inputs small enough to check against the literal version.
struct Tuning
{
    // --- The matcher -----------------------------------------------------

    // How many runs a search below what it could settle for may find before
    // it is given up, besides a few per range.
    std::size_t floodBudget = 65536;
    std::size_t floodBudgetPerRange = 8;
    // The most runs the cache keeps, unless the last full search found more
    // (at least 2). Where a file is made of a few distinct lines, every cut
    // brings windows full of short runs into view, and keeping them all
    // would grow the cache by hundreds of thousands of runs a pass. Past this
    // many, the shortest are dropped by raising the cache's floor: the cache
    // stays complete above it, and a search for shorter runs follows once a
    // pass needs them.
    std::size_t mostKept = std::size_t{1} << 19;
    // A pass whose threshold is more than this many times the cache's raises
    // the cache's threshold (at least 2: a raise must go up).
    int raiseFactor = 4;
    // The stretch pairs of stand-ins gone are let go once they outnumber
    // twice the runs held and this many.
    std::size_t stretchPairsKeptAnyway = 65536;

    // --- The finder ------------------------------------------------------

    // Walking the second file costs a few steps per element, a lookup in the
    // index about as much as a cache miss: a search walks while there are
    // fewer samples than one per this many elements of the second file.
    long long samplesPerStreamedElement = 16;
    // How many samples go by between two looks at the stop flag and the
    // search's budget (at least 1).
    int samplesBetweenStopChecks = 4096;
    // A bucket of the index this small is searched entry by entry in any
    // case, however few second-file ranges a sample's windows reach.
    std::size_t crowdedBucketMinimum = 64;
    // Passes, and full searches, that walk the second file before an index
    // of it is built and kept for the ones after them.
    int passesBeforeIndex = 4;
    int fullSearchesBeforeIndex = 4;
    // The ranges made since the table of samples was built may hold this
    // many samples more than the table before it is built anew.
    std::size_t addedSamplesBeforeRebuild = 4096;
    // A stretch of one repeated element at least this long is passed at once
    // when a run is followed through it (at least 2).
    int shortestUniform = 64;
    // Samples whose gram is one element repeated are looked up as a whole
    // stretch once the gram is at least this long (at least 2).
    int shortestUniformGram = 8;
    // A pair of stretches whose longer one is at least this long is kept as
    // one stand-in for all its runs (at least 2).
    int shortestStandIn = 64;
    // How many stretch pairs noted last are remembered without a look into
    // the set of all (at least 1).
    std::size_t recentStretchPairs = 64;
    // For how many elements per row each column keeps a cursor into that
    // element's stretches.
    std::size_t elementsWithCursors = 4;
    // How many elements a run is compared one by one before blocks of them
    // are compared at once (at least 1).
    int scalarLead = 16;

    // --- Reporting -------------------------------------------------------

    // How often, at most, a comparison reports its progress, in
    // milliseconds: more often would only flood the receiver.
    int progressIntervalMs = 1000;

    // Not a number for speed: whether the cache and the finder check what
    // they claim after every pass, against a search of every pair, and throw
    // std::logic_error naming the first claim broken. Each pass then costs
    // what a literal search costs: for tests, and for debug builds of the
    // timing tool, never for a user's comparison.
    bool checkInvariants = false;

    // The same numbers, each raised to the least it can be.
    Tuning WithinBounds() const
    {
        Tuning t = *this;
        t.mostKept = std::max<std::size_t>(t.mostKept, 2);
        t.raiseFactor = std::max(t.raiseFactor, 2);
        t.samplesBetweenStopChecks = std::max(t.samplesBetweenStopChecks, 1);
        t.shortestUniform = std::max(t.shortestUniform, 2);
        t.shortestUniformGram = std::max(t.shortestUniformGram, 2);
        t.shortestStandIn = std::max(t.shortestStandIn, 2);
        t.recentStretchPairs = std::max<std::size_t>(t.recentStretchPairs, 1);
        t.scalarLead = std::max(t.scalarLead, 1);
        t.progressIntervalMs = std::max(t.progressIntervalMs, 0);
        return t;
    }
};
