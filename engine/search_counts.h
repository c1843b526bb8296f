#pragma once

// How often each way of searching for runs, and each turn of the passes, was
// taken in one comparison. Results never depend on these; tests read them to
// tell which way a case took as well as what it found.
struct SearchCounts
{
    // Runs found by looking the first file's samples up in an index of the
    // second file's grams, row by row.
    long long rowsThroughIndex = 0;
    // Runs found by walking the second file past a table of the samples.
    long long rowsPastTable = 0;
    // Runs found for ranges made by cuts in the second file: a column's
    // samples looked up in the index, or the column walked past the table.
    long long columnsThroughIndex = 0;
    long long columnsPastTable = 0;
    // Runs of two stretches of one repeated element taken from their
    // overlap, and stand-ins noted for all the runs of a stretch pair.
    long long stretchOverlaps = 0;
    long long standIns = 0;

    // Searches of every range, and those given up for finding too many runs.
    long long fullSearches = 0;
    long long searchesGivenUp = 0;
    // The cache's threshold raised above its floor, and completed down to
    // the floor again by a search of what the cuts brought into view.
    long long raises = 0;
    long long completionsDownToFloor = 0;
    // Runs lost on diagonals that left their pair's window, which made the
    // runs below the threshold be searched for anew.
    long long lostOffWindow = 0;
    // Horizons set or moved on, for runs of one length too many to hold.
    long long horizons = 0;
    // Times the cache grew past the most it keeps and dropped its shortest.
    long long shortestDropped = 0;
};
