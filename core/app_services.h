// The app's static services back to the state of a fresh process, for tests
// and benchmarks that start the app more than once in one process.
#pragma once

void ResetAppServices();
