// Shows a test program built for Node.js the host's folders at their own paths, as
// NODERAWFS would, and the host's environment variables. Unlike NODERAWFS, the standard
// streams stay Emscripten's own, so dup and dup2 work on them: GoogleTest's output
// capture needs that, and Emscripten 3.1.6 cannot dup them under NODERAWFS.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var fs = require('fs');
  var emscriptenOwn = { dev: true, proc: true, sys: true };
  fs.readdirSync('/').forEach(function (name) {
    var path = '/' + name;
    if (emscriptenOwn[name]) return;
    try {
      if (!fs.statSync(path).isDirectory()) return;
    } catch (e) {
      return;
    }
    try {
      FS.mkdir(path);
    } catch (e) {
      // already there, such as /home and /tmp
    }
    FS.mount(NODEFS, { root: path }, path);
  });
  FS.chdir(process.cwd());
  Object.assign(ENV, process.env);
});
