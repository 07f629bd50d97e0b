// Before main, under node: the program sees node's environment (BR_ASSETS, HOME, GTEST_* ...), as a
// native program sees its own.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
