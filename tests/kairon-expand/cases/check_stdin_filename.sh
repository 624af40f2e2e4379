# Standard input reported under the name given, in every format.
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-29);\n' | kx check --stdin-filename 'src dir/lib.rs' -
printf 'const A: kairon::Date = kairon_macros::date!(2023-02-30);\n' |
  kx check --message-format=json --stdin-filename=src/staged.rs - | jq -c '[.spans[].file_name, .rendered]'
kx check --stdin-filename src/lib.rs sources/clean.rs; echo "status $?"
kx check --stdin-filename; echo "status $?"
kx check --fix -; echo "status $?"
