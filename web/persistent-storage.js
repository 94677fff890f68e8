// The app's data folder (settings, analytics) is kept in the browser's
// persistent storage (IndexedDB), read back before the app starts; the app
// flushes it after each save (runtime/persistence/detail/storage_sync.cpp).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/persistent';  // the app's data folder in a page (app/session.cpp)
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('persistent-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('Settings: the browser did not give them back (' + error + '); starting with defaults');
    removeRunDependency('persistent-storage');
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
