// The game starts once the fonts of the intro are in, so that its first picture is its own.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('intro-fonts');
  Module['introFonts'].then(function () { removeRunDependency('intro-fonts'); });
});
