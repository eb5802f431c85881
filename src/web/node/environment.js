// The runner under Node sees the real environment (TMPDIR for its temporary working folder).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
